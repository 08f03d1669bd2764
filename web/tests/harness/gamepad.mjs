// A gamepad the tests plug into the game's page: navigator.getGamepads made
// to give one standard gamepad of the test's, as snapshots the way a browser
// gives them, with the gamepadconnected and gamepaddisconnected events a
// browser sends. The page's program reads the pads, and between its readings
// the page watches them; the fake counts every reading.

// Runs in the page before its own scripts; the test works the pad through
// window.testPad.
export function fakeGamepad() {
  const slots = [null, null, null, null];
  const released = () => ({ pressed: false, touched: false, value: 0 });
  const pad = { id: "Zelvane test pad", index: 0, mapping: "standard", connected: false,
                timestamp: 0, axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, released) };
  const snapshot = p => p && { ...p, axes: [...p.axes], buttons: p.buttons.map(b => ({ ...b })) };
  const tell = type => {
    const event = new Event(type);
    event.gamepad = snapshot(pad);
    window.dispatchEvent(event);
  };
  const testPad = {
    readings: 0,
    // The reading at which a button was last let go of; null while one is held.
    releasedAt: 0,
    plug() {
      this.readings = 0;
      pad.connected = true;
      pad.timestamp++;
      slots[0] = pad;
      tell("gamepadconnected");
    },
    unplug() {
      pad.connected = false;
      slots[0] = null;
      tell("gamepaddisconnected");
    },
    set(button, down) {
      pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
      this.releasedAt = down ? null : this.readings;
    },
    // Holds `button` down until the program says what matches `pattern`:
    // let go of at once, as a finger lifts, so that it never repeats.
    pressUntilSaid(button, pattern) {
      const spoken = document.getElementById("spoken");
      const observer = new MutationObserver(() => {
        if (new RegExp(pattern).test(spoken.lastElementChild?.textContent ?? "")) {
          observer.disconnect();
          this.set(button, false);
        }
      });
      observer.observe(spoken, { childList: true });
      this.set(button, true);
    },
  };
  const getGamepads = () => {
    testPad.readings++;
    return slots.map(snapshot);
  };
  Object.defineProperty(navigator, "getGamepads", { value: getGamepads, configurable: true });
  window.testPad = testPad;
}

// Plugs the pad in and waits until the program reads it, which it does only
// once it has opened it: as with a real pad, a button already held when the
// program opens it counts for nothing.
export async function plugIn(page) {
  await page.evaluate(() => window.testPad.plug());
  await page.waitForFunction(() => window.testPad.readings > 0, null, { timeout: 5000 });
}

// Waits until the program has read the last button let go of: the page's
// watch sees the change and wakes the program, which reads the pad, and the
// watch looks again once the program sleeps: three readings at the most.
export async function releaseRead(page) {
  await page.waitForFunction(() => window.testPad.releasedAt !== null &&
                                   window.testPad.readings >= window.testPad.releasedAt + 3,
                             null, { timeout: 5000 });
}
