#include "standard_icons.h"

#include <QApplication>
#include <QPointer>
#include <map>

namespace sorvane {

namespace {

// Owned by the application, so that the icons go before it does.
class IconStore : public QObject
{
public:
    using QObject::QObject;

    std::map<QStyle::StandardPixmap, QIcon> icons;
};

} // namespace

const QIcon& standardIcon(QStyle::StandardPixmap pixmap)
{
    static QPointer<IconStore> store;
    if (!store)
        store = new IconStore(QCoreApplication::instance());
    auto found = store->icons.find(pixmap);
    if (found == store->icons.end())
        found = store->icons.emplace(pixmap, QApplication::style()->standardIcon(pixmap)).first;
    return found->second;
}

} // namespace sorvane
