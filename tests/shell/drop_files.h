// Files dropped on a window as the desktop's drag arrives through Qt: the
// drag enters the top-level window, then drops at a point of the window's
// client area.
#pragma once

#include "platform/user/system_class.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace vantrel::test {

inline void DropFiles(HWND window, const std::vector<std::filesystem::path>& paths, POINT client)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const std::filesystem::path& path : paths)
        urls.append(QUrl::fromLocalFile(::QString::fromStdString(path.string())));
    data.setUrls(urls);
    QWidget* widget = platform::user::WindowWidget(window);
    ASSERT_NE(widget, nullptr);
    QWindow* target = widget->window()->windowHandle();
    ASSERT_NE(target, nullptr);
    const QPointF at = widget->mapTo(widget->window(), QPoint(client.x, client.y));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace vantrel::test
