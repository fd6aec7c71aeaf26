#pragma once
// The fake store's generated answers: review-feed pages in JSON and XML, lookup answers, artwork.

#include "fakestore.h"

namespace testsupport::feed {

struct Page {
    QString appId;
    QString store;
    QString base; // the address the links of the page start with, ending in "/"
    int number = 1;
    FakeStore::Feed feed;
};

QByteArray jsonPage(const Page &page);
QByteArray xmlPage(const Page &page);
QByteArray lookupAnswer(const QList<QJsonObject> &results);
QByteArray artworkPng(const QString &appId, int size);

} // namespace testsupport::feed
