#pragma once
// What a load asks for. The game only ever builds the empty request, and the
// stand-in service reads nothing from it; it exists so the load calls keep the
// shape they have with a real service.

namespace platform {

class AdRequest {
public:
    class Builder {
    public:
        AdRequest Build() const { return AdRequest(); }
    };
};

}  // namespace platform
