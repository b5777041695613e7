#include "bodies.hpp"

namespace pg {

Canvas renderEarth(int width, int height)
{
    return Canvas(width, height);
}

} // namespace pg
