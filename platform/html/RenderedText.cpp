#include "platform/html/RenderedText.h"
