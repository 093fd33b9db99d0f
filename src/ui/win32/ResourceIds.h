#pragma once
// Ids of the window's pictures in its resources (shared by the .rc made at build time and the
// code). Tool bar: 32 pixels; buttons and menus: 16 pixels; each .ico holds every size a scale
// needs.
#define IDI_PROGRAM 1
#define IDI_RESTORE 10
#define IDI_SETTINGS 11
#define IDI_HELP 12
#define IDI_ABOUT 13
#define IDI_EXIT 14
#define IDI_PAGE_DISK 15
#define IDI_FOLDER 16
#define IDI_HELD 17
#define IDI_PICTURE 18
// The buttons' and menus' pictures, in the order of their index (l0 .. l7).
#define IDI_LIST0 20
#define IDI_BAND 40
// Compiled-in files (RCDATA): the About picture at one and two pixels per point, the user guide
// and its translations.
#define IDR_ABOUT_PICTURE 60
#define IDR_ABOUT_PICTURE_2X 61
#define IDR_GUIDE 70
#define IDR_GUIDE_DE 71
