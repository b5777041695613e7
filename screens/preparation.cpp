// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "preparation.h"

#include "pictures.h"
#include "windowbuilder.h"
#include "windowdefinitions.h"

#include <QEvent>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace Skyvane {

namespace {

// Characters that body texts use beyond the captions': the printable ASCII and Latin-1
// ranges, typographic quotes and dashes, and the signs and superscripts of quantities
// ("10³⁰ kg", "−63 °C"). The ones a face lacks are what make Qt look for fallback faces.
QString bodyTextSample()
{
    QString s;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        s += QChar(c);
    for (char16_t c = 0xA1; c <= 0xFF; ++c)
        s += QChar(c);
    s += u"‘’“”–—…•−≈≤≥⁰⁴⁵⁶⁷⁸⁹⁺⁻";
    return s;
}

// Each character once, so that drawing them costs no more than it must.
QString distinct(QString text)
{
    std::sort(text.begin(), text.end());
    text.erase(std::unique(text.begin(), text.end()), text.end());
    text.removeIf([](QChar c) { return c.isSpace() || c.isSurrogate(); });
    return text;
}

// Loads the face, resolves the fallback faces for what it lacks and draws every glyph once
// into a scratch image: Qt keeps the glyphs of a face for every later paint.
void drawOnce(const QFont &face, const QString &text, qreal devicePixelRatio)
{
    // The format of a window's backing store, which decides the form Qt keeps glyphs in.
    const QSizeF size(256, 256);
    QImage scratch((size * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(devicePixelRatio);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    painter.setFont(face);
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::TextWrapAnywhere | Qt::TextDontClip, text);
}

} // namespace

FirstVisitPreparation::FirstVisitPreparation(QWidget *mainWindow)
    : QObject(mainWindow)
    , m_window(mainWindow)
{
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!runStep())
            m_timer.stop();
        if (afterStep)
            afterStep();
    });
    mainWindow->installEventFilter(this);
}

FirstVisitPreparation::~FirstVisitPreparation()
{
    forgetPreparedPictures();
}

bool FirstVisitPreparation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Paint) {
        m_window->removeEventFilter(this);
        // Behind what this paint has queued: the first step runs a turn of the event loop
        // after the paint has been handed to the window system.
        QTimer::singleShot(0, &m_timer, qOverload<>(&QTimer::start));
    }
    return false;
}

void FirstVisitPreparation::plan()
{
    const qreal ratio = m_window->devicePixelRatioF();
    // A text box lays out its first, empty document in the application's font before the
    // builder gives it its own.
    std::vector<std::pair<QFont, QString>> faces{{QFont(), QStringLiteral("x")}};
    const auto show = [&faces](const QFont &face, const QString &text) {
        auto it = std::ranges::find(faces, face, &std::pair<QFont, QString>::first);
        if (it == faces.end())
            faces.emplace_back(face, text);
        else
            it->second += text;
    };
    std::vector<std::function<void()>> pictures;
    for (int i = 1; i < WindowCount; ++i) {
        const WindowDef page = pageDefinition(windowAt(i));
        for (const ControlDef &control : page.controls) {
            const QFont face = qtFont(control.font.value_or(page.font));
            if (control.kind == ControlKind::TextBox)
                show(face, bodyTextSample());
            else
                show(face, control.caption);
            if (control.kind == ControlKind::PictureBox && !control.picture.isEmpty()) {
                if (pictures.empty()) {
                    // Loads Qt's JPEG plugin and libjpeg, apart from any decoding.
                    pictures.push_back(
                        [resource = control.picture] { QImageReader(resource).canRead(); });
                }
                pictures.push_back([resource = control.picture, size = pixelRect(control).size(),
                                       ratio] { preparePicture(resource, size, ratio); });
            }
        }
    }
    for (auto &[face, text] : faces)
        m_steps.push_back([face, text = distinct(text), ratio] { drawOnce(face, text, ratio); });
    std::ranges::move(pictures, std::back_inserter(m_steps));
}

bool FirstVisitPreparation::runStep()
{
    // The plan is a step of its own: reading the ten page definitions is one more small
    // piece of work.
    if (!m_planned) {
        plan();
        m_planned = true;
    } else if (m_next < m_steps.size()) {
        m_steps[m_next++]();
    }
    return !isFinished();
}

} // namespace Skyvane
