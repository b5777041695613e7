#include "bodies.hpp"

namespace pg {

Canvas renderPluto(int width, int height)
{
    return Canvas(width, height);
}

} // namespace pg
