/*
 * Provides two singly linked lists of record pointers that own their nodes but not the records.
 * CVPLinkedList inserts at the head or after a given node and takes by zero-based index.
 * CVPILinkedList appends at the tail and takes by 16-bit key. Both lists clear and count by
 * walking the chain.
 */
#include <new>

#include "console/console.h"
#include "datafile/lists.h"

namespace vantor {

namespace {

// Unlinks node by node: letting the unique_ptr chain destroy itself would
// recurse once per node.
template <typename Node>
void FreeChain(std::unique_ptr<Node>& head) {
    while (head) head = std::move(head->next);
}

template <typename Node>
int CountChain(const Node* node) {
    int count = 0;
    for (; node; node = node->Next()) ++count;
    return count;
}

}  // namespace

bool CVPLinkedList::AddHead(void* record) { return AddPos(record, nullptr); }

bool CVPLinkedList::AddPos(void* record, Node* after, Node** added) {
    std::unique_ptr<Node> node;
    try {
        node = std::make_unique<Node>();
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (CVPLinkedList::AddHead): Could not allocate new node");
        return false;
    }
    node->record = record;
    // link is the owning pointer the new node goes into: head_ when after is null, otherwise
    // after's next. The old successor moves behind the new node.
    std::unique_ptr<Node>& link = after ? after->next : head_;
    node->next = std::move(link);
    link = std::move(node);
    if (added) *added = link.get();
    return true;
}

void* CVPLinkedList::GetAt(int n) const {
    if (n < 0) return nullptr;
    const Node* node = head_.get();
    for (; node && n > 0; --n) node = node->Next();
    return node ? node->record : nullptr;
}

void* CVPLinkedList::TakeAt(int n) {
    // Walks owning pointers rather than nodes, so taking the head and taking an inner node use the
    // same unlink.
    std::unique_ptr<Node>* link = &head_;
    for (; *link && n > 0; --n) link = &(*link)->next;
    if (!*link) return nullptr;
    std::unique_ptr<Node> taken = std::move(*link);
    *link = std::move(taken->next);
    // Only the node is freed when taken goes out of scope; the record goes back to the caller.
    return taken->record;
}

void CVPLinkedList::Clear() { FreeChain(head_); }

int CVPLinkedList::Count() const { return CountChain(head_.get()); }

bool CVPILinkedList::Add(int16_t key, void* record) {
    std::unique_ptr<Node> node;
    try {
        node = std::make_unique<Node>();
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (CVPILinkedList::Add): Could not allocate new node");
        return false;
    }
    node->key = key;
    node->record = record;
    std::unique_ptr<Node>* link = &head_;
    while (*link) link = &(*link)->next;
    *link = std::move(node);
    return true;
}

void* CVPILinkedList::Take(int16_t key) {
    for (std::unique_ptr<Node>* link = &head_; *link; link = &(*link)->next) {
        // Only the first node with the key is removed; duplicates stay for later calls.
        if ((*link)->key == key) {
            std::unique_ptr<Node> taken = std::move(*link);
            *link = std::move(taken->next);
            return taken->record;
        }
    }
    return nullptr;
}

void CVPILinkedList::Clear() { FreeChain(head_); }

int CVPILinkedList::Count() const { return CountChain(head_.get()); }

}  // namespace vantor
