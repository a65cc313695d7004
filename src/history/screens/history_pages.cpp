// The pages of this area are declared in their headers; this unit gives their library a body.
#include "history/screens/order_details.h"
