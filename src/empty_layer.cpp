// Stands in for a layer that has no sources yet, so its library can still be built.
