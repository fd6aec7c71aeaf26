/*
 * Each constructor installs a platform sink that appends to the recorder's own list, and each
 * destructor puts an empty sink back. The sinks hold the recorder's address, so it must stay where
 * it is while it lives.
 */
#include "support/recorders.h"

#include "platform/badge.h"
#include "platform/browser.h"

namespace testsupport {

BrowserRecorder::BrowserRecorder()
{
    platform::testing::setBrowserSink([this](const QUrl &url) { opened << url; });
}

BrowserRecorder::~BrowserRecorder() { platform::testing::setBrowserSink({}); }

NotificationRecorder::NotificationRecorder()
{
    platform::testing::setNotificationSink([this](const platform::Notification &n) { delivered << n; });
}

NotificationRecorder::~NotificationRecorder() { platform::testing::setNotificationSink({}); }

BadgeRecorder::BadgeRecorder()
{
    // Reset before the sink is set, so nothing the reset does can land in `labels`.
    platform::testing::resetBadge();
    platform::testing::setBadgeSink([this](const QString &label) { labels << label; });
}

BadgeRecorder::~BadgeRecorder()
{
    platform::testing::setBadgeSink({});
    platform::testing::resetBadge();
}

} // namespace testsupport
