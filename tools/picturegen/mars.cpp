#include "bodies.hpp"

namespace pg {

Canvas renderMars(int width, int height)
{
    return Canvas(width, height);
}

} // namespace pg
