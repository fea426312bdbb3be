// Entry point; the game is assembled in app/.
#include "app/app_main.h"

int main(int argc, char** argv) {
    return twofold::app::RunTwofold(argc, argv);
}
