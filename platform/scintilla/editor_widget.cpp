// The component's widget: QScintilla's QsciScintillaBase, whose signals are
// reported back as plain notifications. The only file that knows QScintilla
// (its names clash with the Win32 constants of the same names).
#include "platform/scintilla/scintilla_private.h"

#include "platform/user/system_class.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QImage>
#include <QVariant>
#include <QAccessibleWidget>

#include <mutex>

namespace platform::scintilla {

namespace {

using Base = QsciScintillaBase;

void Connect(Base* widget, HWND hwnd, NotificationSink sink)
{
    auto report = [hwnd, sink](const Notification& notification) { sink(hwnd, notification); };
    auto simple = [report](Notification::Kind kind) {
        return [report, kind] {
            Notification n;
            n.kind = kind;
            report(n);
        };
    };
    QObject::connect(widget, &Base::SCEN_CHANGE, widget, simple(Notification::Change));
    QObject::connect(widget, &Base::SCN_SAVEPOINTREACHED, widget, simple(Notification::SavePointReached));
    QObject::connect(widget, &Base::SCN_SAVEPOINTLEFT, widget, simple(Notification::SavePointLeft));
    QObject::connect(widget, &Base::SCN_MODIFYATTEMPTRO, widget, simple(Notification::ModifyAttemptReadOnly));
    QObject::connect(widget, &Base::SCN_PAINTED, widget, simple(Notification::Painted));
    QObject::connect(widget, &Base::SCN_ZOOM, widget, simple(Notification::Zoom));
    QObject::connect(widget, &Base::SCN_AUTOCCANCELLED, widget, simple(Notification::AutoCompleteCancelled));
    QObject::connect(widget, &Base::SCN_AUTOCCHARDELETED, widget, simple(Notification::AutoCompleteCharDeleted));
    QObject::connect(widget, &Base::SCN_FOCUSIN, widget, simple(Notification::FocusIn));
    QObject::connect(widget, &Base::SCN_FOCUSOUT, widget, simple(Notification::FocusOut));
    QObject::connect(widget, &Base::SCN_STYLENEEDED, widget, [report](int position) {
        Notification n;
        n.kind = Notification::StyleNeeded;
        n.position = position;
        report(n);
    });
    QObject::connect(widget, &Base::SCN_CHARADDED, widget, [report](int ch) {
        Notification n;
        n.kind = Notification::CharAdded;
        n.ch = ch;
        report(n);
    });
    QObject::connect(widget, &Base::SCN_DOUBLECLICK, widget, [report](int position, int line, int modifiers) {
        Notification n;
        n.kind = Notification::DoubleClick;
        n.position = position;
        n.line = line;
        n.modifiers = modifiers;
        report(n);
    });
    QObject::connect(widget, &Base::SCN_UPDATEUI, widget, [report](int updated) {
        Notification n;
        n.kind = Notification::UpdateUi;
        n.updated = updated;
        report(n);
    });
    QObject::connect(widget, &Base::SCN_MODIFIED, widget,
                     [report](int position, int type, const char* text, int length, int linesAdded, int line,
                              int foldNow, int foldPrev, int token, int annotationLines) {
                         Notification n;
                         n.kind = Notification::Modified;
                         n.position = position;
                         n.modificationType = type;
                         n.text = text;
                         n.length = length;
                         n.linesAdded = linesAdded;
                         n.line = line;
                         n.foldLevelNow = foldNow;
                         n.foldLevelPrev = foldPrev;
                         n.token = token;
                         n.annotationLinesAdded = annotationLines;
                         report(n);
                     });
    QObject::connect(widget, &Base::SCN_MARGINCLICK, widget, [report](int position, int modifiers, int margin) {
        Notification n;
        n.kind = Notification::MarginClick;
        n.position = position;
        n.modifiers = modifiers;
        n.margin = margin;
        report(n);
    });
    auto dwell = [report](Notification::Kind kind) {
        return [report, kind](int position, int x, int y) {
            Notification n;
            n.kind = kind;
            n.position = position;
            n.x = x;
            n.y = y;
            report(n);
        };
    };
    QObject::connect(widget, &Base::SCN_DWELLSTART, widget, dwell(Notification::DwellStart));
    QObject::connect(widget, &Base::SCN_DWELLEND, widget, dwell(Notification::DwellEnd));
    QObject::connect(widget, &Base::SCN_NEEDSHOWN, widget, [report](int position, int length) {
        Notification n;
        n.kind = Notification::NeedShown;
        n.position = position;
        n.length = length;
        report(n);
    });
    auto completion = [report](Notification::Kind kind) {
        return [report, kind](const char* selection, int position, int ch, int method) {
            Notification n;
            n.kind = kind;
            n.text = selection;
            n.position = position;
            n.ch = ch;
            n.listCompletionMethod = method;
            report(n);
        };
    };
    QObject::connect(widget, qOverload<const char*, int, int, int>(&Base::SCN_AUTOCSELECTION), widget,
                     completion(Notification::AutoCompleteSelection));
    QObject::connect(widget, &Base::SCN_AUTOCCOMPLETED, widget, completion(Notification::AutoCompleteCompleted));
}

// QScintilla's own accessible interface counts the characters from the
// start of the document to the caret after every caret move, which makes
// typing far down a huge file slow. Unless an assistive tool is listening
// when an editor is first asked for, it gets the plain widget interface.
QAccessibleInterface* PlainEditorInterface(const QString& className, QObject* object)
{
    // Returning null makes Qt go on to the factories installed earlier, so other classes, and
    // editors created while an assistive tool is active, still get their usual interface. The
    // widget check also makes the cast below valid.
    if (className != QLatin1String("QsciScintillaBase") || object == nullptr || !object->isWidgetType() ||
        QAccessible::isActive())
        return nullptr;
    // Qt takes ownership of the returned interface.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

// Gives null when the window has no widget or its widget is not an editor, since qobject_cast
// accepts null and checks the class. Callers have to test the result.
Base* EditorOf(HWND hwnd)
{
    return qobject_cast<Base*>(platform::user::WindowWidget(hwnd));
}

} // namespace

// Creates the editor for hwnd and returns it without a parent, so the caller has to place it in a
// widget tree or delete it.
QWidget* MakeEditorWidget(HWND hwnd, NotificationSink sink)
{
    // Has to stay ahead of the factory installation: Qt asks the factory installed last first, and
    // with the order reversed the component's own would answer before PlainEditorInterface.
    auto* widget = new Base();
    // After the component's own factory, which its first widget installs, so
    // this one is asked first.
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&PlainEditorInterface); });
    // Documents hold bytes; UTF-8 is how they are shown here.
    widget->SendScintilla(Base::SCI_SETCODEPAGE, static_cast<unsigned long>(Base::SC_CP_UTF8));
    // Connected last, so nothing the setup above triggers reaches the sink.
    Connect(widget, hwnd, sink);
    return widget;
}

// Turning redraw off only holds back painting; the document can still change meanwhile, and
// turning it on again makes Qt schedule a repaint. Windows without an editor are ignored.
void SetEditorRedraw(HWND hwnd, bool redraw)
{
    if (Base* editor = EditorOf(hwnd))
        editor->setUpdatesEnabled(redraw);
}

// The component takes pictures as RGBA bytes of the size set before; this
// widget takes them as images.
constexpr char kImageWidth[] = "vantrelRgbaWidth";
constexpr char kImageHeight[] = "vantrelRgbaHeight";

intptr_t SendPicture(Base* editor, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    const int width = editor->property(kImageWidth).toInt();
    const int height = editor->property(kImageHeight).toInt();
    if (lParam == 0 || width <= 0 || height <= 0)
        return 0;
    const QImage image =
        QImage(reinterpret_cast<const uchar*>(lParam), width, height, width * 4, QImage::Format_RGBA8888).copy();
    return editor->SendScintilla(message, static_cast<unsigned long>(wParam), image);
}

intptr_t SendToEditor(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    Base* editor = EditorOf(hwnd);
    if (editor == nullptr)
        return 0;
    if (message == Base::SCI_RGBAIMAGESETWIDTH)
        editor->setProperty(kImageWidth, static_cast<int>(wParam));
    else if (message == Base::SCI_RGBAIMAGESETHEIGHT)
        editor->setProperty(kImageHeight, static_cast<int>(wParam));
    else if (message == Base::SCI_MARKERDEFINERGBAIMAGE || message == Base::SCI_REGISTERRGBAIMAGE)
        return SendPicture(editor, message, wParam, lParam);
    return editor->SendScintilla(message, static_cast<unsigned long>(wParam), static_cast<long>(lParam));
}

} // namespace platform::scintilla
