#pragma once
// The application's launcher badge: the com.canonical.Unity.LauncherEntry "Update" signal on
// the session bus, which docks and task managers show on the icon of the installed desktop file
// named after the bundle identifier. The signal carries a count only, so a label that is a
// whole number shows as that count, the empty label removes the badge, and any other label
// removes it as well (it is kept as the label all the same).

#include <QString>
#include <functional>

namespace platform {

namespace testing {
void resetBadge();
} // namespace testing

class Badge {
public:
    // The running application's badge.
    static Badge &application();

    const QString &label() const { return label_; }
    void setLabel(const QString &label);

private:
    Badge() = default;
    friend void testing::resetBadge();

    QString label_;
};

namespace testing {
// While set, badge labels go to `sink` instead of the bus; an empty sink restores the bus.
void setBadgeSink(std::function<void(const QString &)> sink);
// Forgets the label without telling anyone.
void resetBadge();
} // namespace testing

} // namespace platform
