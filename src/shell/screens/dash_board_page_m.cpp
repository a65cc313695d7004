#include "shell/screens/dash_board_page_m.h"
