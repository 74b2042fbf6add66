#include "win32/window_classes.h"

void RegisterHostWindowClasses(HINSTANCE instance) {
    RegisterCustEditClass(instance);
    RegisterSpinnerClass(instance);
    RegisterCustButtonClass(instance);
    RegisterColorSwatchClass(instance);
    RegisterCurveWindowClass(instance);
    RegisterRollupClasses(instance);
}
