#include "bodies.hpp"

namespace pg {

Canvas renderMercury(int width, int height)
{
    return Canvas(width, height);
}

} // namespace pg
