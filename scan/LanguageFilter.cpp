#include "scan/LanguageFilter.h"
