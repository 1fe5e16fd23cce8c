#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace tavrosine {

// The pictures the desktop front end ships inside the executable: one small icon per command,
// three large buttons and the About banner. They are drawn as vectors and rendered at whatever
// size and device pixel ratio a widget asks for, so they stay crisp on any display scale.

// The command icons, in the order the menus show their commands. Every name here has a picture.
const QStringList& BuiltInIconNames();

// The names that also exist as large buttons ("Convert", "InFiles", "InFolder").
const QStringList& BuiltInButtonNames();

// A command icon, rendered from its vector picture at every size and scale asked of it (QIcon
// pixmaps, QIcon::paint, disabled mode). A name not in BuiltInIconNames gives a null icon.
QIcon BuiltInIcon(const QString& name);

// A large button picture, rendered from its vector picture at every size and scale asked of
// it, like BuiltInIcon. A name not in BuiltInButtonNames gives a null icon.
QIcon BuiltInButtonIcon(const QString& name);

// A large button picture, logical_size × logical_size device-independent pixels at the given
// device pixel ratio. A null pixmap for an unknown name or a size that is not positive.
QPixmap BuiltInButton(const QString& name, int logical_size, qreal device_pixel_ratio);

// The program's icon, the picture of its desktop entry, rendered at every size asked of it.
QIcon BuiltInApplicationIcon();

// The About window's banner, 360 × 40 device-independent pixels at the given ratio.
QPixmap Banner(qreal device_pixel_ratio);

// The banner's size in device-independent pixels, for laying out the About window.
QSize BannerSize();

}  // namespace tavrosine
