// The tests' server of a site folder on 127.0.0.1, at a port the system picks
// unless given (a site served again where it was): the site's own server
// (web/serve.mjs) serving each file as it is on disk, never cached, with the
// types a browser needs, nothing outside the folder, and the headers
// headers(file) adds by the file's path in the folder.
import { serveSite } from "../../serve.mjs";

export function serveFolder(folder, { port = 0, headers = () => ({}) } = {}) {
  return serveSite(folder, { port, asHost: false, headers });
}
