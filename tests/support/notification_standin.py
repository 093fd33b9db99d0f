#!/usr/bin/python3
# A stand-in for the desktop's notification service (org.freedesktop.Notifications) on a
# private bus: every Notify call is appended to RECORD as one JSON line and answered with an
# id. RECORD.ready appears once the name is owned. Usage: notification_standin.py ADDRESS RECORD
import json
import sys

import dbus
import dbus.bus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

address, record = sys.argv[1], sys.argv[2]
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(address)


class Notifications(dbus.service.Object):
    @dbus.service.method("org.freedesktop.Notifications", in_signature="susssasa{sv}i",
                         out_signature="u")
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout):
        with open(record, "a", encoding="utf-8") as out:
            out.write(json.dumps({"app": str(app), "icon": str(icon), "summary": str(summary),
                                  "body": str(body)}) + "\n")
        return 7


name = dbus.service.BusName("org.freedesktop.Notifications", bus)
Notifications(bus, "/org/freedesktop/Notifications")
open(record + ".ready", "w", encoding="utf-8").close()
GLib.MainLoop().run()
