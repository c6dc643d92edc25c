#pragma once

#include "ui/menu_ui_option.h"

namespace annelid {

// A row changed with the horizontal axis: a push steps at once, a held
// direction steps again after `delay`, then every quarter of it. The pointer
// changes these rows through their own widgets instead.
class UISlideMenu : public MenuUIOption {
public:
    float lastDir = 0.0f;
    float delay = 0.5f;
    float time = 0.0f;
    bool first = false;

    template <class T>
    static void DescribeSlide(host::ComponentFields<T>& f) {
        DescribeOption(f);
        f.template Field<float>("delay", &T::delay);
    }

    void UpdateInput() override;
    // One step left (−1) or right (+1).
    virtual void OnHorizontalInput(float direction) = 0;
};

}  // namespace annelid
