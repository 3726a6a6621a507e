// Message boxes over QMessageBox, shown without a nested Qt loop.
#include "platform/qt/message_box.h"

#include "platform/qt/text.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace platform::qt {

namespace {

// Shows a request as a QMessageBox and reports the answer as an index into the request's button
// list. The constructor builds the box, Open shows it and returns at once, and the finished signal
// stores the answer and clears the open flag. The caller keeps events running until IsOpen turns
// false and then reads Answer.
QMessageBox::Icon QtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// TryAgain and Continue have no standard button in QMessageBox, so they are added with their own
// text and a role.
QAbstractButton* AddButton(QMessageBox& box, BoxButton button)
{
    switch (button) {
    case BoxButton::Ok:
        return box.addButton(QMessageBox::Ok);
    case BoxButton::Cancel:
        return box.addButton(QMessageBox::Cancel);
    case BoxButton::Abort:
        return box.addButton(QMessageBox::Abort);
    case BoxButton::Retry:
        return box.addButton(QMessageBox::Retry);
    case BoxButton::Ignore:
        return box.addButton(QMessageBox::Ignore);
    case BoxButton::Yes:
        return box.addButton(QMessageBox::Yes);
    case BoxButton::No:
        return box.addButton(QMessageBox::No);
    case BoxButton::Help:
        return box.addButton(QMessageBox::Help);
    case BoxButton::TryAgain:
        return box.addButton(QStringLiteral("&Try Again"), QMessageBox::AcceptRole);
    case BoxButton::Continue:
        return box.addButton(QStringLiteral("&Continue"), QMessageBox::AcceptRole);
    }
    return nullptr;
}

class QtMessageBox : public MessageBoxView {
public:
    explicit QtMessageBox(const MessageBoxRequest& request)
    {
        QWidget* parent = nullptr;
        // The parent is the top-level window around the owner's widget, so window modality blocks
        // that whole window. Without an owner the box is not modal.
        if (request.owner != nullptr && request.owner->Widget() != nullptr)
            parent = request.owner->Widget()->window();
        box = new QMessageBox(QtIcon(request.icon), ToQString(request.caption), ToQString(request.text),
                              QMessageBox::NoButton, parent);
        // Closing must not delete the box, because the destructor still uses it.
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        box->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::NonModal);
        for (size_t i = 0; i < request.buttons.size(); ++i) {
            QAbstractButton* button = AddButton(*box, request.buttons[i]);
            // Kept in the order of request.buttons, so a position here is the answer to report.
            buttons.push_back(button);
            if (static_cast<int>(i) == request.defaultButton)
                if (auto* push = qobject_cast<QPushButton*>(button))
                    box->setDefaultButton(push);
        }
        escape = request.escapeButton;
        if (escape >= 0 && escape < static_cast<int>(buttons.size()))
            box->setEscapeButton(buttons[static_cast<size_t>(escape)]);
        QObject::connect(box, &QMessageBox::finished, box, [this](int) {
            QAbstractButton* clicked = box->clickedButton();
            // The escape index stands unless a listed button was clicked. With Yes, No, Cancel and
            // escape 2, clicking No gives 1 and no click gives 2; with escape -1, no click ends as
            // 0.
            answer = escape;
            for (size_t i = 0; i < buttons.size(); ++i) {
                if (buttons[i] == clicked)
                    answer = static_cast<int>(i);
            }
            if (answer < 0)
                answer = 0;
            open = false;
        });
    }

    ~QtMessageBox() override
    {
        box->hide();
        // Deferred, so the view can be destroyed while one of the box's own handlers is still
        // running.
        box->deleteLater();
    }

    void Open() override
    {
        // Set before show, so IsOpen holds from the moment the box can be answered.
        open = true;
        box->show();
        box->raise();
        box->activateWindow();
    }
    bool IsOpen() const override { return open; }
    int Answer() const override { return answer; }

private:
    QMessageBox* box = nullptr;
    std::vector<QAbstractButton*> buttons;
    int escape = -1;
    bool open = false;
    int answer = 0;
};

} // namespace

std::unique_ptr<MessageBoxView> MessageBoxView::Create(const MessageBoxRequest& request)
{
    return std::make_unique<QtMessageBox>(request);
}

} // namespace platform::qt
