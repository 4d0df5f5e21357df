#include "platform/html/HtmlDocument.h"
