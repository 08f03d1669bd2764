// The program's small files in a browser: one record per file, keyed by its
// path, in an IndexedDB database of the game's own. Every record is read into
// memory at the start, and reads never leave it; a replacement or a removal
// changes memory at once and is stored behind it, in order. An update takes
// the site's lock (a Web Lock, which every page of the site shares), reads the
// record afresh, with the records named after it (a damaged record set aside
// beside it, which only a writer holding the lock stores), and stores its
// result before it lets go, so that a second tab's save never lowers what the
// first stored, nor sets a record aside over what the first set aside. Each
// change is told to the site's other pages (a BroadcastChannel), whose memory
// takes it. A browser that keeps nothing (no IndexedDB, a database refused, a
// write failed or over quota) leaves the files in memory for the visit: one
// line on standard error, and the page told once (Module.zelvaneStorageLost).
// Players of the earlier version, whose whole home folder was kept in
// emscripten's IDBFS database named after it, find their files taken up once,
// while this database holds none.
#include "userfiles/UserFiles.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The JavaScript in this file's EM_JS bodies uses function expressions, not
// arrows, whose "=>" the formatter would split; its state is
// Module.zelvaneStore.
//
// Opens the database, reads every record into memory (the earlier
// version's files first, when it holds none) and listens to the other pages.
// `home` names the earlier version's database.
EM_ASYNC_JS(void, LoadStore, (const char* home), {
    const DATABASE = "zelvane21";
    const FILES = "files";
    const EARLIER_FILES = "FILE_DATA";
    const store = {
        memory : new Map(),
        db : null,
        lost : false,
        unlock : null,
        channel : typeof BroadcastChannel == "function" ? new BroadcastChannel(DATABASE) : null
    };
    Module.zelvaneStore = store;

    store.lose = function(reason) {
        if (store.lost)
            return;
        store.lost = true;
        if (store.db)
            store.db.close();
        store.db = null;
        err("zelvane21: cannot keep the scores and settings in this browser: " + reason);
        if (Module.zelvaneStorageLost)
            Module.zelvaneStorageLost();
    };
    store.result = function(request) {
        return new Promise(function(resolve, reject) {
            request.onsuccess = function() {
                resolve(request.result);
            };
            request.onerror = function() {
                reject(request.error);
            };
        });
    };
    // A failed request aborts its transaction, as running out of room does.
    store.done = function(transaction) {
        return new Promise(function(resolve, reject) {
            transaction.oncomplete = function() {
                resolve();
            };
            transaction.onabort = function() {
                reject(transaction.error || "a write was aborted");
            };
        });
    };
    // Stores a file's contents (null: removes it). The browser keeps the
    // order in which the writes were asked.
    store.write = function(path, contents) {
        if (!store.db)
            return Promise.resolve();
        try {
            const transaction = store.db.transaction(FILES, "readwrite");
            const files = transaction.objectStore(FILES);
            if (contents)
                files.put(contents, path);
            else
                files.delete(path);
            // Asked now, so that a write from a page being left lands before
            // the page is gone.
            if (transaction.commit)
                transaction.commit();
            return store.done(transaction).catch(store.lose);
        } catch (error) {
            store.lose(error);
            return Promise.resolve();
        }
    };
    store.take = function(path, contents) {
        if (contents)
            store.memory.set(path, contents);
        else
            store.memory.delete(path);
    };
    // Memory takes a change, and the other pages with it.
    store.change = function(path, contents) {
        store.take(path, contents);
        if (store.channel)
            store.channel.postMessage({path : path, contents : contents});
    };
    // Resolves once the site's lock is held, until store.unlock is called; a
    // browser without Web Locks, or refusing them, goes on without.
    store.lock = function() {
        if (!navigator.locks)
            return Promise.resolve();
        return new Promise(function(locked) {
            function held() {
                locked();
                return new Promise(function(release) { store.unlock = release; });
            }
            navigator.locks.request(DATABASE, held).catch(locked);
        });
    };
    // The file and those named after it, "path." and more (up to "path/",
    // since "/" follows "."): memory takes what is stored of them.
    store.readAfresh = async function(path) {
        if (!store.db)
            return;
        try {
            const files = store.db.transaction(FILES).objectStore(FILES);
            const after = IDBKeyRange.bound(path + ".", path + "/", false, true);
            const found = await Promise.all(
                [ files.get(path), files.getAllKeys(after), files.getAll(after) ].map(
                    store.result));
            store.take(path, found[0]);
            for (const name of store.memory.keys())
                if (after.includes(name) && !found[1].includes(name))
                    store.memory.delete(name);
            found[1].forEach(function(name, i) { store.take(name, found[2][i]); });
        } catch (error) {
            store.lose(error);
        }
    };

    // Every record of a store, as [key, value] pairs.
    async function readAll(db, name) {
        const files = db.transaction(name).objectStore(name);
        const keys = store.result(files.getAllKeys());
        const values = await store.result(files.getAll());
        return (await keys).map(function(key, i) { return [ key, values[i] ]; });
    }
    // The earlier version's files, its writers' empty lock files left out;
    // none when it never ran here, whose database is then not made.
    async function readEarlier() {
        const request = indexedDB.open(UTF8ToString(home));
        request.onupgradeneeded = function() {
            request.transaction.abort();
        };
        let db;
        try {
            db = await store.result(request);
        } catch (error) {
            return [];
        }
        try {
            if (!db.objectStoreNames.contains(EARLIER_FILES))
                return [];
            const records = await readAll(db, EARLIER_FILES);
            return records.filter(
                function(record) { return record[1].contents && !record[0].endsWith(".lock"); });
        } finally {
            db.close();
        }
    }
    // Within one transaction, so that what another page stored meanwhile stays.
    async function takeUpEarlier(db) {
        const earlier = await readEarlier();
        if (!earlier.length)
            return;
        const transaction = db.transaction(FILES, "readwrite");
        const files = transaction.objectStore(FILES);
        files.count().onsuccess = function(event) {
            if (event.target.result == 0)
                for (const record of earlier)
                    files.put(new Uint8Array(record[1].contents), record[0]);
        };
        await store.done(transaction);
    }

    // What other pages change while this one loads follows what it loaded.
    const arrived = [];
    if (store.channel)
        store.channel.onmessage = function(event) {
            arrived.push(event.data);
        };
    try {
        if (!globalThis.indexedDB)
            throw "this browser has no IndexedDB";
        const request = indexedDB.open(DATABASE, 1);
        request.onupgradeneeded = function() {
            request.result.createObjectStore(FILES);
        };
        store.db = await store.result(request);
        let records = await readAll(store.db, FILES);
        if (!records.length) {
            await takeUpEarlier(store.db);
            records = await readAll(store.db, FILES);
        }
        for (const record of records)
            store.memory.set(record[0], record[1]);
    } catch (error) {
        store.lose(error);
    }
    for (const data of arrived)
        store.take(data.path, data.contents);
    if (store.channel)
        store.channel.onmessage = function(event) {
            store.take(event.data.path, event.data.contents);
        };
});

// -1 when the file is missing.
EM_JS(int, StoredSize, (const char* path), {
    const contents = Module.zelvaneStore.memory.get(UTF8ToString(path));
    return contents ? contents.length : -1;
});

EM_JS(void, CopyStored, (const char* path, char* buffer, size_t size), {
    HEAPU8.set(Module.zelvaneStore.memory.get(UTF8ToString(path)).subarray(0, size), buffer);
});

// Without sleeping: memory and the other pages take it now, the database after.
EM_JS(void, StoreFile, (const char* path, const char* data, size_t size), {
    const store = Module.zelvaneStore;
    const name = UTF8ToString(path);
    const contents = HEAPU8.slice(data, data + size);
    store.change(name, contents);
    store.write(name, contents);
});

EM_JS(void, ForgetFile, (const char* path), {
    const store = Module.zelvaneStore;
    const name = UTF8ToString(path);
    store.change(name, null);
    store.write(name, null);
});

// Waits for the site's lock, held until UnlockStore, then reads the file's
// record, and those named after it, afresh into memory.
EM_ASYNC_JS(void, LockAndReadAfresh, (const char* path), {
    const store = Module.zelvaneStore;
    await store.lock();
    await store.readAfresh(UTF8ToString(path));
});

EM_JS(void, UnlockStore, (), {
    const store = Module.zelvaneStore;
    if (store.unlock)
        store.unlock();
    store.unlock = null;
});

// Sleeps until the database has it; the other pages hear of it while the
// lock is still held, so they hear of the writes in the order they were made.
EM_ASYNC_JS(void, StoreFileAndWait, (const char* path, const char* data, size_t size), {
    const store = Module.zelvaneStore;
    const name = UTF8ToString(path);
    const contents = HEAPU8.slice(data, data + size);
    await store.write(name, contents);
    store.change(name, contents);
});

// The site's lock for a scope, with the file read afresh as it is taken.
class StoreLock {
public:
    explicit StoreLock(const std::string& path) { LockAndReadAfresh(path.c_str()); }
    ~StoreLock() { UnlockStore(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
};

std::string PathOf(const std::string& folder, std::string_view name) {
    return folder + "/" + std::string(name);
}

} // namespace

// The earlier version kept the whole home folder, under the folder's name.
void OpenUserFiles() {
    const char* home = std::getenv("HOME");
    LoadStore(home ? home : "");
}

std::optional<std::string> ReadUserFile(const std::string& path, size_t limit) {
    int size = StoredSize(path.c_str());
    if (size < 0)
        return std::nullopt;
    std::string text(std::min(static_cast<size_t>(size), limit + 1), '\0');
    CopyStored(path.c_str(), text.data(), text.size());
    return text;
}

// Memory keeps what the browser does not: every save succeeds for the visit.
UserFileError ReplaceUserFile(const std::string& folder, std::string_view name,
                              std::string_view text, EarlierTemps) {
    StoreFile(PathOf(folder, name).c_str(), text.data(), text.size());
    return UserFileError{};
}

// The lock is held across two sleeps, and the update runs between them, on
// the program's own stack: the page's JavaScript never calls back into the
// program while it sleeps.
UserFileError UpdateUserFile(const std::string& folder, std::string_view name, size_t limit,
                             const UserFileUpdate& update, EarlierTemps) {
    std::string path = PathOf(folder, name);
    StoreLock lock(path);
    std::optional<std::string> text = update(ReadUserFile(path, limit));
    if (text)
        StoreFileAndWait(path.c_str(), text->data(), text->size());
    return UserFileError{};
}

UserFileError RemoveUserFile(const std::string& folder, std::string_view name) {
    ForgetFile(PathOf(folder, name).c_str());
    return UserFileError{};
}
