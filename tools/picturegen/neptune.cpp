#include "bodies.hpp"

namespace pg {

Canvas renderNeptune(int width, int height)
{
    return Canvas(width, height);
}

} // namespace pg
