// Every header of the host layer.
#pragma once

#include "host/platform.h"

#include "host/color.h"
#include "host/containers.h"
#include "host/core.h"
#include "host/crt_random.h"
#include "host/geometry.h"
#include "host/ids.h"
#include "host/paramblock.h"
#include "host/paramblock_desc.h"
#include "host/reference.h"
#include "host/time.h"
#include "host/curve.h"
#include "host/shade_context.h"
#include "host/texmap.h"
#include "host/viewport.h"
#include "host/texture_output.h"
