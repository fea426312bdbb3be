# Writes the service worker of the site with this build's file list and a name made from the
# files' contents, so a browser that has an older build installs the new one.
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js> [-DLEAVE_OUT=<name;...>] -P stamp_service_worker.cmake
# LEAVE_OUT: files not cached at install (only a few browsers fetch them; the worker keeps them
# once fetched).
file(GLOB files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM files sw.js ${LEAVE_OUT})
list(SORT files)
set(hashes "")
set(quoted "")
foreach(name IN LISTS files)
  if(IS_DIRECTORY "${SITE}/${name}")
    continue()
  endif()
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND hashes "${name} ${hash}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 TWOFOLD_SITE_VERSION)
list(JOIN quoted ", " TWOFOLD_SITE_FILES)
set(later "")
foreach(name IN LISTS LEAVE_OUT)
  list(APPEND later "'${name}'")
endforeach()
list(JOIN later ", " TWOFOLD_SITE_LATER)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
