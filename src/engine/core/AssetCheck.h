#pragma once
// --check-assets: loads every template, scene and typed asset under assets/.

#include <ostream>

namespace engine {

/// Returns the number of broken files; each is reported on out with its reason.
int CheckAssets(std::ostream& out);

}  // namespace engine
