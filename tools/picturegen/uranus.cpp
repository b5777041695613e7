#include "bodies.hpp"

namespace pg {

Canvas renderUranus(int width, int height)
{
    return Canvas(width, height);
}

} // namespace pg
