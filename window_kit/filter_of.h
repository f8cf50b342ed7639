// The event filters a window already has, found by kind. The filters have
// no meta-object of their own, so findChild cannot tell them apart.
#pragma once

#include <QObject>
#include <QWidget>

namespace dwellwise::detail {

/// The filter of the given kind that the window already has, if any.
template <typename Filter>
Filter* FilterOf(QWidget* window) {
    for (QObject* child : window->children()) {
        if (auto* filter = dynamic_cast<Filter*>(child)) {
            return filter;
        }
    }
    return nullptr;
}

}  // namespace dwellwise::detail
