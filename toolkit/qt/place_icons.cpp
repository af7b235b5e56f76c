#include "toolkit/qt/place_icons.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <array>

namespace sorvane {

namespace {

// The pictures' file names, in the order of PlaceIcon.
constexpr std::array placeNames = {"folder-open", "folder-closed", "drive-fixed", "drive-removable",
                                   "drive-network"};

// Owned by the application, so that the icons go before it does.
class IconStore : public QObject
{
public:
    explicit IconStore(QObject* application) : QObject(application)
    {
        for (std::size_t place = 0; place < placeNames.size(); ++place) {
            for (const int size : {16, 32})
                icons[place].addFile(QStringLiteral(":/sorvane/places/%1-%2.png")
                                         .arg(QLatin1String(placeNames[place]))
                                         .arg(size),
                                     QSize(size, size));
        }
    }

    std::array<QIcon, placeNames.size()> icons;
};

} // namespace

const QIcon& placeIcon(PlaceIcon place)
{
    static QPointer<IconStore> store;
    if (!store)
        store = new IconStore(QCoreApplication::instance());
    return store->icons[static_cast<std::size_t>(place)];
}

} // namespace sorvane
