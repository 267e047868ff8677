#pragma once
// A world whose resources come from tests/data/animation, and a component that
// counts the animation events it receives.

#include <map>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "support/WorldFixture.h"

namespace animation_test {

class EventProbe : public engine::Component {
    VONDREL_CLASS(EventProbe)

public:
    std::map<std::string, int> calls;
    std::string order;
    void Dust() { Note("Dust"); }
    void Land() { Note("Land"); }
    void HalfSpin() { Note("HalfSpin"); }

private:
    void Note(const char* name) {
        ++calls[name];
        order += order.empty() ? name : std::string(" ") + name;
    }
};

class AnimationFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(VONDREL_TEST_DATA_DIR "/animation");
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::Resources::SetRoot(previousRoot_);
    }
    /// A clip from a JSON document, kept for the test's length.
    engine::AnimationClip* Clip(const std::string& json, const std::string& name) {
        clips_.push_back(engine::AnimationClip::Parse(nlohmann::json::parse(json), name));
        clips_.back()->name = name;
        return clips_.back().get();
    }

private:
    std::filesystem::path previousRoot_;
    std::vector<std::unique_ptr<engine::AnimationClip>> clips_;
};

}  // namespace animation_test
