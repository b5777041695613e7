#include "bodies.hpp"

namespace pg {

Canvas renderSaturn(int width, int height)
{
    return Canvas(width, height);
}

} // namespace pg
