#include "scan/PageText.h"
