// Vondrel Moto: the game's entry point.

#include "engine/core/Application.h"

int main(int argc, char** argv) {
    engine::Application::SetDefaultScene("Scenes/TestScene");
    return engine::Application::Main(argc, argv);
}
