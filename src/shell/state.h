/*
 * Holds the variables through which the program's parts share data, so that a value set in one
 * place is seen in all the others. Preferences pass through two layers: the file's lines fill the
 * paired lists ar10 and ar9, and the opening step converts those texts into typed variables such
 * as b2 and in10. On the way back the variables are stored in the lists first, and the lists are
 * then written to the file. Changing a typed variable alone therefore does not change the table.
 * The constants at the end stand outside the list and are untouched by a reset.
 */
#pragma once
// The shared state of the program: every variable of the module ZQ with its declared default.
// Each variable is listed once, in ZQ_STATE_VARIABLES; the definitions and the reset for tests
// are generated from that list, so a default stands in one place only.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>

#include "buildsettings.h"
#include "platform/folderitem.h"
#include "platform/textfile.h"
#include "platform/toolbar.h"

// Declared outside ZQ on purpose: the same line inside the namespace would introduce a new type,
// ZQ::NSDockTile, and c5 would point to that one instead. A shared pointer can be declared, copied
// and cleared while its class is incomplete, so the declaration is enough here. Code that calls a
// method through c5 needs the class's full definition.
class NSDockTile;
// The same holds for c6. It is empty at start and again after resetState, so an object must be
// assigned before the pointer is dereferenced.
class NSByteCountFormatter;

namespace ZQ {

// For these classes too a declaration is enough, because the list holds them only through shared
// pointers. Such a pointer takes its deleter where the object is created, so clearing the variable
// elsewhere still destroys the object correctly. Clearing drops only this one reference: the
// object lives on while another shared pointer holds it.
class H00;
// The numbers of the variables do not follow the order of these declarations: c0 holds H00, c1
// holds H10, c2 holds H11 and c3 holds H01.
class H01;
class H10;
class H11;
// JSO00 is held by c7 and JSO01 by c8; both variables start empty.
class JSO00;
class JSO01;
// MNC is a member of ZQ, unlike the two classes above, and must be declared inside the namespace
// to match its definition in shell/notifications.h. Code that uses c4 for more than passing the
// pointer on includes that header.
class MNC;

// Types of the module's variables. A file reference is a folder item (null for Nil); an object
// reference is a counted reference (empty for Nil); an XML node is a pugixml handle (null for Nil).
// The texts of page files and page-count answers (ZQ::str2 to ZQ::str4) are their bytes as they came.
using FileRef = platform::FolderItem;
using ColourList = QList<QColor>;
using XmlDocumentRef = std::shared_ptr<pugi::xml_document>;
using XmlNode = pugi::xml_node;
using TextInputRef = std::shared_ptr<platform::TextFile>;
// A tool button belongs to its window's toolbar: the variable reads null once the window is gone.
using ToolButtonRef = QPointer<platform::ToolButton>;

// X(type, name, default)
#define ZQ_STATE_VARIABLES(X)                                                                      \
    /* Preference variables */                                                                     \
    X(bool, b2, true)                                                                              \
    X(bool, b3, true)                                                                              \
    X(QString, str7, QStringLiteral("json"))                                                       \
    X(QString, str8, QString::fromUtf8(buildsettings::storeUrl))                                   \
    X(QString, str9, QStringLiteral("lookup?id="))                                                 \
    X(bool, b1, false)                                                                             \
    X(QString, str6, QString())                                                                    \
    X(QString, str5, QString())                                                                    \
    X(bool, b6, false)                                                                             \
    X(qint64, in10, 0)                                                                             \
    X(QString, str1, QString())                                                                    \
    X(qint64, in6, 0)                                                                              \
    /* Preference table: index 0 is never read, written or saved */                                \
    X(QStringList, ar10, QStringList{QString()})                                                   \
    X(QStringList, ar9, QStringList{QString()})                                                    \
    X(FileRef, ff3, FileRef())                                                                     \
    /* Name, country and colour tables */                                                          \
    X(QStringList, ar1, QStringList())                                                             \
    X(QStringList, ar2, QStringList())                                                             \
    X(QStringList, ar3, QStringList())                                                             \
    X(QStringList, ar4, QStringList())                                                             \
    X(QStringList, ar5, QStringList())                                                             \
    X(ColourList, ar6, ColourList())                                                               \
    /* Selected-application mirror */                                                             \
    X(QString, str13, QString())                                                                   \
    X(QString, str10, QString())                                                                   \
    X(QString, str14, QString())                                                                   \
    X(QString, str15, QString())                                                                   \
    X(QString, str11, QString())                                                                   \
    X(QString, str12, QString())                                                                   \
    X(qint64, in11, 0)                                                                             \
    /* Fetch state */                                                                              \
    X(bool, b4, false)                                                                             \
    X(std::shared_ptr<H00>, c0, nullptr)                                                           \
    X(std::shared_ptr<H10>, c1, nullptr)                                                           \
    X(std::shared_ptr<H11>, c2, nullptr)                                                           \
    X(std::shared_ptr<H01>, c3, nullptr)                                                           \
    X(std::shared_ptr<JSO00>, c7, nullptr)                                                         \
    X(std::shared_ptr<JSO01>, c8, nullptr)                                                         \
    X(TextInputRef, c9, nullptr)                                                                   \
    X(XmlDocumentRef, c10, nullptr)                                                                \
    X(XmlNode, c11, XmlNode())                                                                     \
    X(FileRef, ff1, FileRef())                                                                     \
    X(FileRef, ff2, FileRef())                                                                     \
    X(QString, te1, QString())                                                                     \
    X(QString, te2, QString())                                                                     \
    X(qint64, in1, 0)                                                                              \
    X(qint64, in2, 0)                                                                              \
    X(qint64, in3, 0)                                                                              \
    X(qint64, in4, 0)                                                                              \
    X(qint64, in5, 0)                                                                              \
    X(qint64, in7, 0)                                                                              \
    X(qint64, in8, 0)                                                                              \
    X(QByteArray, str2, QByteArray())                                                              \
    X(QByteArray, str3, QByteArray())                                                              \
    X(QByteArray, str4, QByteArray())                                                              \
    /* XML writer state: one writer at a time */                                                   \
    X(XmlDocumentRef, rnxd, nullptr)                                                               \
    X(XmlNode, rnr, XmlNode())                                                                     \
    X(XmlNode, rnn, XmlNode())                                                                     \
    X(QString, str20, QString())                                                                   \
    /* Window open flags, written only by m_open and m_close */                                    \
    X(qint64, iw2, 0)                                                                              \
    X(bool, W2B, false)                                                                            \
    X(qint64, iw3, 0)                                                                              \
    X(bool, W3B, false)                                                                            \
    X(qint64, iw4, 0)                                                                              \
    X(bool, W4B, false)                                                                            \
    X(qint64, iw5, 0)                                                                              \
    X(bool, W5B, false)                                                                            \
    X(qint64, iw6, 0)                                                                              \
    X(bool, W6B, false)                                                                            \
    X(qint64, iw7, 0)                                                                              \
    X(bool, W7B, false)                                                                            \
    X(qint64, iw8, 0)                                                                              \
    X(bool, W8B, false)                                                                            \
    X(qint64, iw12, 0)                                                                             \
    X(bool, W12B, false)                                                                           \
    /* Chart and data-mining options and loop state */                                             \
    X(bool, W6C1, true)                                                                            \
    X(bool, W6C2, false)                                                                           \
    X(bool, W12CB, false)                                                                          \
    X(bool, W12CB1, false)                                                                         \
    X(qint64, in9, 0)                                                                              \
    X(qint64, in13, 0)                                                                             \
    X(qint64, in14, 0)                                                                             \
    X(qint64, in15, 0)                                                                             \
    /* Platform objects */                                                                         \
    X(std::shared_ptr<MNC>, c4, nullptr)                                                           \
    X(std::shared_ptr<NSDockTile>, c5, nullptr)                                                    \
    X(std::shared_ptr<NSByteCountFormatter>, c6, nullptr)                                          \
    /* Tool buttons: the main window's (Add, Remove, Refresh, Export, Tools, Data Mining), then those of */ \
    /* the log, application-details, ratings-chart, preferences and data-mining windows */           \
    X(ToolButtonRef, tb1, nullptr)                                                                 \
    X(ToolButtonRef, tb2, nullptr)                                                                 \
    X(ToolButtonRef, tb3, nullptr)                                                                 \
    X(ToolButtonRef, tb4, nullptr)                                                                 \
    X(ToolButtonRef, tb5, nullptr)                                                                 \
    X(ToolButtonRef, tb17, nullptr)                                                                \
    X(ToolButtonRef, tb16, nullptr)                                                                \
    X(ToolButtonRef, tb6, nullptr)                                                                 \
    X(ToolButtonRef, tb9, nullptr)                                                                 \
    X(ToolButtonRef, tb10, nullptr)                                                                \
    X(ToolButtonRef, tb11, nullptr)                                                                \
    X(ToolButtonRef, tb12, nullptr)                                                                \
    X(ToolButtonRef, tb13, nullptr)                                                                \
    X(ToolButtonRef, tb14, nullptr)                                                                \
    X(ToolButtonRef, tb18, nullptr)                                                                \
    X(ToolButtonRef, tb19, nullptr)                                                                \
    X(ToolButtonRef, tb21, nullptr)                                                                \
    X(ToolButtonRef, tb20, nullptr)

// Turns a row into a declaration without storage: X(qint64, in6, 0) becomes "extern qint64 in6;",
// and the default is ignored here. The storage comes from state.cpp, so many source files can
// include this header and still share one variable. The preprocessor splits a row at each comma
// outside parentheses, and neither angle brackets nor braces protect one. A type such as a map
// with two template arguments therefore needs an alias first, as the aliases above give for other
// types.
#define ZQ_DECLARE_STATE_VARIABLE(type, name, value) extern type name;
// A new row is declared, defined and reset without further code. Its default must work both as an
// initialiser and on the right of an assignment, and may use only variables from earlier rows,
// since both expansions run in list order. A new preference also needs its key in
// readPreferenceVariables and storePreferenceVariables. The lists ar10 and ar9 must keep equal
// lengths: each starts with one empty entry, so the first key stored lands at index 1 of ar10 and
// its value at index 1 of ar9. Appending to one alone would pair later keys with wrong values.
ZQ_STATE_VARIABLES(ZQ_DECLARE_STATE_VARIABLE)
#undef ZQ_DECLARE_STATE_VARIABLE

// Constants: set by their defaults and never changed.
inline const QColor c_red{QRgb(0xEE4035)};
// The digits are two each for red, green and blue: F3, 77, 36 give 243, 119, 54. QColor built from
// a QRgb ignores the alpha byte and makes the colour opaque, so leaving that byte at 0 does not
// make these constants transparent.
inline const QColor c_orange{QRgb(0xF37736)};
// Red 123, green 192, blue 67.
inline const QColor c_green{QRgb(0x7BC043)};
inline const QColor c_white{QRgb(0xFFFFFF)};
// Red 49, green 155, blue 220.
inline const QColor c_blue{QRgb(0x319BDC)};
// Each channel is 51, so this is a dark grey and not black.
inline const QColor c_dark{QRgb(0x333333)};
// A row of 47 equals signs, made by the constructor that takes a length and a character.
inline const QString str16 = QString(47, QLatin1Char('='));
// The start-up code passes the same text to setApplicationName as a literal of its own, so
// changing this constant does not change the application name that Qt reports.
inline const QString str17 = QStringLiteral("Vurova Quorvane");
// The name again, with a space and a colon after it. It is written out and not built from str17,
// so a change of name has to be made in both.
inline const QString str19 = QStringLiteral("Vurova Quorvane :");

// Gives every variable above its declared default again, ends the busy state and forgets the review
// fetch under way (tests run many starts in one process).
void resetState();

} // namespace ZQ
