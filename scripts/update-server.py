#!/usr/bin/env python3
"""The run's stand-in for the maker's update server, on loopback.

    update-server.py ROOT MODEL FIRMWARE SUFFIX [HOLD]

Writes ROOT/firmware/<MODEL>_<FIRMWARE>.zip (holding "<MODEL>_<FIRMWARE>.bin",
a small stand-in image), picks a free port on 127.0.0.1, writes the manifest
ROOT/images/software_update.json offering MODEL that firmware (its keys end in
SUFFIX), then the port into ROOT/port, and serves ROOT until it is ended.
PULTRANE_UPDATE_BASE_URL=http://127.0.0.1:<port> points the program at it.

While the file HOLD is there (at most 20 s a request) it answers nothing:
scripts/run.sh holds the answer until it has shot the console without the
update window over it. Requests and errors go to standard error.
"""
import functools
import http.server
import json
import os
import sys
import time
import zipfile


class Handler(http.server.SimpleHTTPRequestHandler):
    hold = ""

    def do_GET(self):
        deadline = time.monotonic() + 20
        while self.hold and os.path.exists(self.hold) and time.monotonic() < deadline:
            time.sleep(0.05)
        super().do_GET()


def main(argv):
    if len(argv) not in (5, 6):
        sys.stderr.write(__doc__)
        return 2
    root, model, firmware, suffix = argv[1:5]
    Handler.hold = argv[5] if len(argv) == 6 else ""

    archive = f"{model}_{firmware}.zip"
    # The stand-in driver only counts the image's bytes.
    image = bytes((i * 7 + 3) % 256 for i in range(64 * 1024))
    os.makedirs(os.path.join(root, "firmware"), exist_ok=True)
    os.makedirs(os.path.join(root, "images"), exist_ok=True)
    with zipfile.ZipFile(os.path.join(root, "firmware", archive), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(f"{model}_{firmware}.bin", image)

    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=root))
    port = server.server_address[1]
    manifest = {"Ostra_Series": {"LatestVerison": "V1.13",
                                 "HardwareFirmwareVersion" + suffix: firmware,
                                 "FirmwareUrl" + suffix: f"http://127.0.0.1:{port}/firmware/{archive}"}}
    with open(os.path.join(root, "images", "software_update.json"), "w") as f:
        json.dump(manifest, f, indent=1)
    with open(os.path.join(root, "port.tmp"), "w") as f:
        f.write(str(port))
    sys.stderr.write(f"serving {root} on 127.0.0.1:{port}\n")
    sys.stderr.flush()
    os.rename(os.path.join(root, "port.tmp"), os.path.join(root, "port"))
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
