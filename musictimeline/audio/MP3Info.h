#pragma once
// What the timeline and the music panel learn about loaded music.
#include <QMetaType>
#include <QString>

namespace Constants {

struct MP3Info
{
    QString strName; // the music path as the view asked for it
    int nLength = 0; // whole seconds
    int nTempo = 0;  // beats per minute, 0 when none was found
};

} // namespace Constants

Q_DECLARE_METATYPE(Constants::MP3Info)
