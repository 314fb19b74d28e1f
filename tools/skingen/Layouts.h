#pragma once

#include <QByteArray>

// The description files of the two skins this tool draws.
QByteArray BuiltinInterfaceXml();
QByteArray BuiltinSkinInfo();
QByteArray AudioInterfaceXml();
QByteArray AudioSkinInfo();
