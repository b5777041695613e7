#include "bodies.hpp"

namespace pg {

Canvas renderJupiter(int width, int height)
{
    return Canvas(width, height);
}

} // namespace pg
