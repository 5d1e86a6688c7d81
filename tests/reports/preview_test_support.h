#pragma once

// The preview window of the report tests, shown and exposed as a user opens it.

#include <QTest>

#include <memory>

#include "engine/well_data.h"
#include "reports/print_preview.h"

namespace norvessa::test {

inline std::unique_ptr<yl> openPreview(WellData& data)
{
    auto window = std::make_unique<yl>(data);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("preview not exposed");
    return window;
}

} // namespace norvessa::test
