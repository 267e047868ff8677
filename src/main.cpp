// Vondrel Moto: the game's entry point.

#include "engine/core/Application.h"

int main(int argc, char** argv) {
    engine::Application::SetDefaultScene("Scenes/CiScene");
    return engine::Application::Main(argc, argv);
}
