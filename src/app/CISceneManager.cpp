/*
 * Registers the component class with the engine and lists no fields.
 */
#include "app/CISceneManager.h"

VONDREL_REGISTER(CISceneManager) {}
