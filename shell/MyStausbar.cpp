/*
 * Paints the whole strip while erasing the background: the fill in the active caption colour, then
 * the text in the application's UI font.
 */
#include "shell/MyStausbar.h"

#include "qwin/QGraphics.h"
#include "qwin/QSelectGuard.h"
#include "shell/MyApp.h"
#include "shell/SelectTheme.h"

namespace vantrel {

bool MyStausbar::OnEraseBkgnd(quarn::qwin::QGraphics& g)
{
    const MyTheme& theme = AppTheme();
    RECT client = {};
    GetClientRect(handle, &client);
    g.FillSolid(client, theme.ActiveCaptionBackground());

    quarn::qwin::QSelectGuard font(g.dc, (HFONT)MyApp::Instance().uiFont);
    SetBkMode(g.dc, TRANSPARENT);
    SetTextColor(g.dc, theme.ActiveCaptionText());
    // Shrunk only after the fill, so the colour reaches the edges and just the text gets a margin.
    InflateRect(&client, -4, -2);
    g.DrawText(text, client, DT_SINGLELINE | DT_VCENTER);
    return true;
}

}  // namespace vantrel
