/*
 * Binds the test components' members to names for the class registry and holds the hook logs.
 */
#include "support/TestComponents.h"

namespace engine_test {

std::vector<std::string>& Recorder::log() {
    // One list for the whole process, shared by every Recorder: entries keep their order across
    // objects and stay until cleared.
    static std::vector<std::string> entries;
    return entries;
}

VONDREL_REGISTER(Recorder) {
    cls.Field("label", &Recorder::label)
        .Field("speed", &Recorder::speed)
        .Field("partner", &Recorder::partner)
        .Field("partnerRecorder", &Recorder::partnerRecorder)
        .Method("Ping", &Recorder::Ping);
}

VONDREL_REGISTER(PersistentService) {
    cls.Field("label", &PersistentService::label);
}

std::vector<std::string>& PersistentService::hooks() {
    static std::vector<std::string> list;
    return list;
}

VONDREL_REGISTER(ReplacingScreen) {
    cls.Field("label", &ReplacingScreen::label);
}

}  // namespace engine_test
