// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "windowbuilder.h"

#include "accessibility.h"
#include "enterbutton.h"
#include "evenlineslayout.h"
#include "look.h"
#include "pictures.h"
#include "plaintextbox.h"
#include "stretchedpicture.h"
#include "tightlabel.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace Skyvane {

namespace {

QWidget *createControl(const ControlDef &def, QWidget *container)
{
    switch (def.kind) {
    case ControlKind::Frame:
        return new QGroupBox(def.caption, container);
    case ControlKind::Label: {
        auto *label = new TightLabel(container);
        label->setTextFormat(Qt::PlainText);
        label->setText(def.caption);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (def.textColour) {
            const ColourRef c = *def.textColour;
            label->setFixedColour(
                QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        }
        return label;
    }
    case ControlKind::PushButton:
        return new EnterButton(def.caption, container);
    case ControlKind::TextBox: {
        auto *text = new PlainTextBox(container);
        auto *document = new QTextDocument(text);
        document->setDocumentLayout(new EvenLinesLayout(document));
        text->setDocument(document);
        // A document given to the box keeps its own default font until the box's changes.
        document->setDefaultFont(text->font());
        text->setTabChangesFocus(true);
        text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return text;
    }
    case ControlKind::PictureBox: {
        auto *box = new StretchedPicture(container);
        if (!def.picture.isEmpty()) {
            box->setPicture(
                decodePicture(def.picture, pixelRect(def).size(), container->devicePixelRatioF()));
        }
        return box;
    }
    }
    Q_UNREACHABLE();
}

// A frame's caption is drawn into its top border, and Qt paints it without a clip: the
// frame's own controls and anything stacked above it paint over it, and a frame lets what
// lies beneath it show through. Whatever reaches into a caption's place (with a larger
// caption font, a control in the top row, a neighbouring frame's edge) is masked out of
// that place, rectangles and stacking unchanged, and the caption stays whole. Every mask
// is worked out afresh from where the widgets are now, the inner parts of a control (a
// text box's viewport and scroll bars) included.
void keepCaptionsClear(QWidget *window)
{
    std::vector<std::pair<const QGroupBox *, QRect>> places; // in the window's coordinates
    for (const QGroupBox *frame : window->findChildren<QGroupBox *>()) {
        const QRect place = captionRect(frame);
        if (!place.isEmpty())
            places.emplace_back(frame, place.translated(frame->mapTo(window, QPoint())));
    }
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow())
            continue;
        const QRegion whole(w->rect());
        QRegion shown = whole;
        for (const auto &[frame, place] : places) {
            if (w != frame && !w->isAncestorOf(frame))
                shown -= QRect(w->mapFrom(window, place.topLeft()), place.size());
        }
        if (shown == whole) {
            if (!w->mask().isEmpty())
                w->clearMask();
            continue;
        }
        // An empty mask would mean no mask at all: a control the captions cover whole keeps
        // a pixel outside itself, which shows nothing.
        w->setMask(shown.isEmpty() ? QRegion(-1, -1, 1, 1) : shown);
    }
}

// A text box lays out its viewport and scroll bars only when it is first shown, with its
// window: the masks are worked out again each time the window is shown.
class CaptionKeeper : public QObject
{
public:
    explicit CaptionKeeper(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            keepCaptionsClear(static_cast<QWidget *>(watched));
        return false;
    }
};

bool takesFocus(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::TextBox;
}

// Labels and pictures lie on their container's surface, beneath frames, buttons and text
// boxes that overlap them.
bool drawnBeneath(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::PictureBox;
}

} // namespace

QRect pixelRect(const ControlDef &control)
{
    return QRect(twipsToPixels(control.left), twipsToPixels(control.top),
        twipsToPixels(control.width), twipsToPixels(control.height));
}

QRect captionRect(const QGroupBox *frame)
{
    if (frame->title().isEmpty())
        return {};
    // As QGroupBox describes itself to the style (its initStyleOption is not public).
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (frame->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return frame->style()->subControlRect(
        QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
}

QFont qtFont(const FontDef &font)
{
    // Every attribute set, so that a widget takes none from its parent's font.
    QFont f(font.face);
    f.setPointSizeF(font.points);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return inDrawnFace(f);
}

BuiltWindow buildWindow(const WindowDef &definition, const CommandHandler &run)
{
    const auto refuse = [&definition](const QString &what) {
        const QString message = QStringLiteral("The window %1 cannot be built: %2");
        throw DefinitionError(message.arg(definition.name, what).toStdString());
    };
    const auto connect = [&run](auto *sender, auto signal, const Command &command) {
        if (run)
            QObject::connect(sender, signal, sender, [run, command] { run(command); });
    };

    BuiltWindow built;
    built.window = std::make_unique<QMainWindow>();
    QMainWindow *window = built.window.get();
    window->setObjectName(definition.name);
    window->setWindowTitle(definition.title);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    for (const MenuDef &menuDef : definition.menus) {
        QMenu *menu = window->menuBar()->addMenu(menuDef.caption);
        menu->setObjectName(menuDef.name);
        for (const MenuItemDef &item : menuDef.items) {
            if (item.command.kind == CommandKind::None)
                refuse(QStringLiteral("the menu item %1 has no command").arg(item.name));
            QAction *action = menu->addAction(item.caption);
            action->setObjectName(item.name);
            connect(action, &QAction::triggered, item.command);
        }
    }

    auto *client = new QWidget(window);
    if (!definition.readingOrder.empty())
        setReadingOrder(client, {});
    client->setObjectName(QStringLiteral("client"));
    // The window font is the client area's: the menu bar and its menus keep the system's
    // menu font, as menus do in every program.
    client->setFont(qtFont(definition.font));
    client->setFixedSize(
        twipsToPixels(definition.clientWidth), twipsToPixels(definition.clientHeight));
    window->setCentralWidget(client);
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);

    QHash<QString, QWidget *> frames;
    QHash<QString, QWidget *> controls; // by object name
    std::vector<QWidget *> beneath;
    std::vector<std::pair<int, QWidget *>> focusOrder;
    for (const ControlDef &def : definition.controls) {
        QWidget *container = def.container.isEmpty() ? client : frames.value(def.container);
        if (!container) {
            const QString message = QStringLiteral("%1 lies in %2, which is not a frame "
                                                   "defined before it");
            refuse(message.arg(def.objectName(), def.container));
        }
        const bool runsCommand = def.kind == ControlKind::PushButton;
        if (runsCommand && def.command.kind == CommandKind::None)
            refuse(QStringLiteral("the push button %1 has no command").arg(def.objectName()));
        if (!runsCommand && def.command.kind != CommandKind::None)
            refuse(QStringLiteral("%1 has a command but cannot run one").arg(def.objectName()));
        if (def.kind == ControlKind::TextBox && built.textBox)
            refuse(QStringLiteral("%1 is a second text box").arg(def.objectName()));

        QWidget *widget = createControl(def, container);
        widget->setObjectName(def.objectName());
        controls.insert(def.objectName(), widget);
        widget->setGeometry(pixelRect(def));
        if (def.font)
            widget->setFont(qtFont(*def.font));
        if (!def.accessibleName.isEmpty())
            widget->setAccessibleName(def.accessibleName);
        if (!def.accessibleDescription.isEmpty())
            widget->setAccessibleDescription(def.accessibleDescription);
        if (def.kind == ControlKind::Frame)
            frames.insert(def.name, widget);
        if (def.kind == ControlKind::TextBox)
            built.textBox = static_cast<QPlainTextEdit *>(widget);
        if (runsCommand)
            connect(static_cast<QPushButton *>(widget), &QPushButton::clicked, def.command);
        if (drawnBeneath(def.kind))
            beneath.push_back(widget);
        if (takesFocus(def.kind))
            focusOrder.emplace_back(def.tab.value_or(0), widget);
        else
            widget->setFocusPolicy(Qt::NoFocus);
    }
    for (QWidget *widget : beneath)
        widget->lower();
    // Before the window is shown as well, for whoever looks at a window not yet shown.
    keepCaptionsClear(window);
    new CaptionKeeper(window);

    // Screen readers read each container's controls in the window's reading order.
    if (!definition.readingOrder.empty()) {
        QHash<QWidget *, QList<QWidget *>> order; // container -> its controls
        for (const QString &name : definition.readingOrder) {
            QWidget *widget = controls.take(name);
            if (!widget) {
                const QString message = QStringLiteral("the reading order names %1, which is "
                                                       "no control or is named before");
                refuse(message.arg(name));
            }
            order[widget->parentWidget()].append(widget);
        }
        if (!controls.isEmpty()) {
            QStringList left = controls.keys();
            left.sort();
            refuse(QStringLiteral("the reading order leaves out %1").arg(left.join(u", ")));
        }
        for (auto it = order.cbegin(); it != order.cend(); ++it)
            setReadingOrder(it.key(), it.value());
    }

    std::ranges::sort(focusOrder, {}, &std::pair<int, QWidget *>::first);
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    // Qt would otherwise focus the first focusable control created, not the lowest tab.
    if (!focusOrder.empty())
        focusOrder.front().second->setFocus();

    return built;
}

} // namespace Skyvane
