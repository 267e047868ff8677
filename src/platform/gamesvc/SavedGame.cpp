/*
 * Gives each request status a fixed name as a string literal, which the caller must not free.
 */
#include "platform/gamesvc/SavedGame.h"

namespace platform {

const char* StatusName(SavedGameRequestStatus status) {
    switch (status) {
        case SavedGameRequestStatus::Success:
            return "Success";
        case SavedGameRequestStatus::TimeoutError:
            return "TimeoutError";
        case SavedGameRequestStatus::AuthenticationError:
            return "AuthenticationError";
        case SavedGameRequestStatus::BadInputError:
            return "BadInputError";
        case SavedGameRequestStatus::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "InternalError";
}

}  // namespace platform
