#pragma once
// The ride tests' stage: hands the session a time limit and a length when the
// ride starts, as the stage builder does, without building any track.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "ride/session/InGameManager.h"

namespace ride_test {

class FixedStage : public engine::Component {
public:
    float gameTime = 60.0f;
    float stageLength = 1000.0f;

    void Start() override {
        if (InGameManager* session = InGameManager::Instance()) {
            session->SetCurrentStageInfo(gameTime, stageLength);
        }
    }
};

}  // namespace ride_test
