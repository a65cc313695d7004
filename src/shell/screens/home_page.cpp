#include "shell/screens/home_page.h"
