#include "shell/screens/home_page_m.h"
