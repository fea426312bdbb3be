// Entry point; the game is assembled in app/.
int main() { return 0; }
