#!/usr/bin/python3
# Drops files on an X window as a file manager does (the XDND protocol, as the drag source):
# Wine turns such a drop into the WM_DROPFILES of the window under the point.
# Usage: xdnd_drop.py WINDOW X Y FILE...   (X, Y: root coordinates of the drop point)
# Exits 0 once the target says it finished, 1 when it refused the drop or never answered.
import sys
import time
import urllib.parse

from Xlib import X, Xatom, display, protocol

VERSION = 5


def main():
    target_id, x, y = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
    uris = "".join("file://" + urllib.parse.quote(path) + "\r\n" for path in sys.argv[4:])
    d = display.Display()
    atom = lambda name: d.intern_atom(name)
    uri_list = atom("text/uri-list")
    selection = atom("XdndSelection")
    target = d.create_resource_object("window", target_id)
    source = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    source.set_selection_owner(selection, X.CurrentTime)

    aware = target.get_full_property(atom("XdndAware"), Xatom.ATOM)
    if aware is None:
        print("the window takes no drops (no XdndAware)", file=sys.stderr)
        return 1
    version = min(VERSION, aware.value[0])

    def send(name, data):
        event = protocol.event.ClientMessage(window=target, client_type=atom(name),
                                             data=(32, (data + [0] * 5)[:5]))
        target.send_event(event)
        d.flush()

    send("XdndEnter", [source.id, version << 24, uri_list])
    send("XdndPosition", [source.id, 0, (x << 16) | y, X.CurrentTime, atom("XdndActionCopy")])
    dropped = False
    deadline = time.time() + 10
    while time.time() < deadline:
        while d.pending_events():
            event = d.next_event()
            if event.type == X.SelectionRequest:
                # The target asks for the files: the list, then the answer.
                ok = event.target == uri_list
                if ok:
                    event.requestor.change_property(event.property, uri_list, 8, uris.encode())
                notify = protocol.event.SelectionNotify(
                    time=event.time, requestor=event.requestor, selection=event.selection,
                    target=event.target, property=event.property if ok else X.NONE)
                event.requestor.send_event(notify)
                d.flush()
            elif event.type == X.ClientMessage and event.client_type == atom("XdndStatus"):
                if not event.data[1][1] & 1:
                    print("the window refused the drop", file=sys.stderr)
                    send("XdndLeave", [source.id])
                    return 1
                if not dropped:
                    send("XdndDrop", [source.id, 0, X.CurrentTime])
                    dropped = True
            elif event.type == X.ClientMessage and event.client_type == atom("XdndFinished"):
                return 0
        time.sleep(0.02)
    print("the window never finished the drop", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
