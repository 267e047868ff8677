#pragma once
// The back key (Escape on a keyboard) does exactly one thing: it runs the top
// handler of this stack. Panels push their close handler when they open and
// remove it when they close; each scene pushes its base handler first, which
// stays when it is the only one left. Created on first use; survives scene loads.

#include <vector>

#include "app/VoidCallback.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class AndroidBackButtonManager : public engine::Component {
    VONDREL_CLASS(AndroidBackButtonManager)

    /// The live manager, created with its own object on the first call.
    static AndroidBackButtonManager* GetSharedInstance();
    /// The live manager or nullptr, never creating one (for teardown).
    static AndroidBackButtonManager* ExistingInstance() { return _sharedInstance; }

    void SetBackButtonEvent(VoidCallback backButtonEvent);
    /// Removes the first entry equal to the handler, wherever it is.
    void RemoveBackButtonEvent(const VoidCallback& backButtonEvent);
    void ClearBackButtonEvent();
    size_t count() const { return _backButtonEventList.size(); }

    // also here: a world cleared without callbacks must not leave the static dangling
    ~AndroidBackButtonManager() override {
        if (_sharedInstance == this) {
            _sharedInstance = nullptr;
        }
    }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline AndroidBackButtonManager* _sharedInstance = nullptr;
    std::vector<VoidCallback> _backButtonEventList;
};
