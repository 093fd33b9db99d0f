#pragma once
// The program's four forms, one global reference each. The program's start-up sets them (see
// app/Forms.h); each is nullptr before that and after the end, and About and SetFrm stay
// nullptr while their classes are not plugged in.
namespace sweepora {

class TGeneral;
class TAbout;
class TSplash;
class TSetFrm;

extern TGeneral* General;
extern TAbout* About;
extern TSplash* Splash;
extern TSetFrm* SetFrm;

} // namespace sweepora
