// The pages of this area are declared in their headers; this unit gives their library a body.
#include "online/screens/pos_list_screen.h"
