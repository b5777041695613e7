#include "bodies.hpp"

namespace pg {

Canvas renderVenus(int width, int height)
{
    return Canvas(width, height);
}

} // namespace pg
