#pragma once

#include <QString>

namespace ZQ {

// Posts the notification that ends an add or a refresh: "<name> application <done>", or in French
// "Application <name> <done>", under the product name.
void postApplicationNotice(const QString &name, const QString &done);

} // namespace ZQ
